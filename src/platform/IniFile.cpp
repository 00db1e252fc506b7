/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value pairs. Load replaces that list, Write changes it, and nothing reaches the disk until Save.
 * Lookups go through Find and ignore case, and the first match wins when a name is repeated.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zc {

// The old contents are cleared before the file is opened, so a failed load leaves no sections.
bool IniFile::Load(const QString& path) {
    sections_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = f.readAll();
    Section* current = nullptr;
    for (QByteArray raw : all.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        // Latin-1 maps each byte to the character of the same number, so toLatin1 in Save gives
        // back the same bytes whatever their code page.
        const QString line = QString::fromLatin1(raw);  // bytes kept as they are
        const QString t = line.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            sections_.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            // Points into the vector, which may move at the next push_back; it is set again right
            // after each one.
            current = &sections_.back();
            continue;
        }
        if (!current || t.isEmpty() || t.startsWith(';')) continue;
        // The first '=' divides the line: "a=b=c" gives key "a" and value "b=c".
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        current->entries.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return true;
}

bool IniFile::Save(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // reports an earlier write error. A failed save leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray out;
    for (const Section& s : sections_) {
        out += "[" + s.name.toLatin1() + "]\r\n";
        for (const auto& [k, v] : s.entries) out += k.toLatin1() + "=" + v.toLatin1() + "\r\n";
        out += "\r\n";
    }
    f.write(out);
    return f.commit();
}

const IniFile::Section* IniFile::Find(const QString& name) const {
    for (const Section& s : sections_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

bool IniFile::HasSection(const QString& section) const { return Find(section) != nullptr; }

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const {
    if (const Section* s = Find(section))
        for (const auto& [k, v] : s->entries)
            if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

std::optional<int32_t> IniFile::ReadInt(const QString& section, const QString& key) const {
    const std::optional<QString> v = Read(section, key);
    if (!v) return std::nullopt;
    bool ok = false;
    // Text such as "12x" or a number beyond 32 bits fails here and gives no value.
    const int32_t n = v->toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

void IniFile::Write(const QString& section, const QString& key, const QString& value) {
    Section* s = const_cast<Section*>(Find(section));
    if (!s) {
        sections_.push_back({section, {}});
        // Taken after push_back, as adding a section may move the others.
        s = &sections_.back();
    }
    for (auto& [k, v] : s->entries)
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps its spelling and its place in the section; only the value changes.
            v = value;
            return;
        }
    s->entries.emplace_back(key, value);
}

}  // namespace zc
