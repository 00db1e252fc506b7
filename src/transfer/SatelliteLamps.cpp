#include "transfer/SatelliteLamps.h"

#include <QPixmap>

#include "transfer/AlmanacRecords.h"

namespace zc {

namespace {

// Each picture's resource name and its bitmap, by LedPicture.
struct Led {
    const char* name;
    const char* path;
};
constexpr Led kLeds[] = {
    {"LedGray", ":/LEDGRAY.png"},
    {"LedGreen", ":/LEDGREEN.png"},
    {"LedRed", ":/LEDRED.png"},
};

} // namespace

const char* LedName(LedPicture p) {
    return kLeds[size_t(p)].name;
}

int SatelliteLampNumber(uint8_t system, int number) {
    if (system == kSystemGps && number >= 1 && number <= kGpsSatellites)
        return number;
    if (system == kSystemGlonass && number >= 1 && number <= kGlonassSatellites)
        return kGpsSatellites + number;
    return 0;
}

SatelliteLamp::SatelliteLamp(int k, QWidget* parent) : QLabel(parent) {
    setObjectName(QString("Image%1").arg(k));
    setScaledContents(true);
    SetPicture(LedPicture::Gray);
}

void SatelliteLamp::SetPicture(LedPicture p) {
    picture_ = p;
    setPixmap(QPixmap(QString::fromLatin1(kLeds[size_t(p)].path)));
    setAccessibleDescription(QString::fromLatin1(LedName(p)));
}

SatelliteLamps::SatelliteLamps(QWidget* parent) {
    for (int k = 1; k <= kSatelliteLamps; ++k)
        lamps_[size_t(k - 1)] = new SatelliteLamp(k, parent);
}

bool SatelliteLamps::Set(uint8_t system, int number, LedPicture p) {
    const int k = SatelliteLampNumber(system, number);
    if (k == 0)
        return false;
    Lamp(k)->SetPicture(p);
    return true;
}

LedPicture SatelliteLamps::Picture(uint8_t system, int number) const {
    const int k = SatelliteLampNumber(system, number);
    return k == 0 ? LedPicture::Gray : Lamp(k)->Picture();
}

void SatelliteLamps::ResetAll() {
    for (SatelliteLamp* l : lamps_)
        l->SetPicture(LedPicture::Gray);
}

} // namespace zc
