// The satellite lamps of the almanac and ephemeris dialogs: one lamp per satellite, GPS 1..32 on
// Image1..Image32 and GLONASS 1..24 on Image33..Image56, each showing one of three pictures. A
// lamp tells which picture it shows, so a test reads the lamp as the operator sees it.
#pragma once

#include <QLabel>

#include <array>
#include <cstdint>

namespace zc {

enum class LedPicture : uint8_t { Gray, Green, Red };

// The picture's resource name: "LedGray" (no record), "LedGreen" (healthy), "LedRed".
const char* LedName(LedPicture p);
// Green for health 0, red for any other.
inline LedPicture LedForHealth(uint8_t health) {
    return health == 0 ? LedPicture::Green : LedPicture::Red;
}

inline constexpr int kSatelliteLamps = 56;
// The lamp rule: the number k of the lamp Imagek of a satellite (GPS n: n, GLONASS n: 32 + n),
// or 0 for a system or number that has no lamp.
int SatelliteLampNumber(uint8_t system, int number);

class SatelliteLamp : public QLabel {
    Q_OBJECT
public:
    SatelliteLamp(int k, QWidget* parent);
    LedPicture Picture() const { return picture_; }
    void SetPicture(LedPicture p);

private:
    LedPicture picture_ = LedPicture::Gray;
};

class SatelliteLamps {
public:
    // Builds Image1..Image56 on the parent, gray; the dialog places them.
    explicit SatelliteLamps(QWidget* parent);
    // Lamp Imagek, k = 1..56.
    SatelliteLamp* Lamp(int k) const { return lamps_[size_t(k - 1)]; }
    // Sets the lamp of a satellite; false (and nothing changes) when it has none.
    bool Set(uint8_t system, int number, LedPicture p);
    // The picture a satellite's lamp shows; gray for one without a lamp.
    LedPicture Picture(uint8_t system, int number) const;
    void ResetAll();

private:
    std::array<SatelliteLamp*, kSatelliteLamps> lamps_{};
};

} // namespace zc
