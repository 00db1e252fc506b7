// A Windows-style INI file read and written whole: sections of key=value lines. Sections, keys
// and lines it does not know are kept as they were when the file is written back.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zc {

class IniFile {
public:
    // Reads the file; false when it does not exist or cannot be read (the file is then empty).
    bool Load(const QString& path);
    // Writes the whole file, creating it (and its folder) when absent; false on failure.
    bool Save(const QString& path) const;

    bool HasSection(const QString& section) const;
    std::optional<QString> Read(const QString& section, const QString& key) const;
    // An integer value; empty when the key is missing or its text is not a decimal integer.
    std::optional<int32_t> ReadInt(const QString& section, const QString& key) const;
    void Write(const QString& section, const QString& key, const QString& value);

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
    };
    const Section* Find(const QString& name) const;
    std::vector<Section> sections_;
};

}  // namespace zc
