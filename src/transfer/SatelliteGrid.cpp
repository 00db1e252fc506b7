#include "transfer/SatelliteGrid.h"

#include <string>

#include "transfer/AlmanacRecords.h"
#include "transfer/SatelliteLamps.h"
#include "ui/Form.h"

namespace zc {

namespace {

constexpr int kColumnLeft = 8, kColumnStep = 16, kSatelliteSize = 16, kNumberFontPixels = 9;

// "ButtonK", "ImageK" and the satellite number's text of each k = 1..56, which the places point
// into.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int k = 1; k <= kSatelliteLamps; ++k) {
            n.push_back("Button" + std::to_string(k));
            n.push_back("Image" + std::to_string(k));
            n.push_back(std::to_string(k <= kGpsSatellites ? k : k - kGpsSatellites));
        }
        return n;
    }();
    return names;
}

} // namespace

std::vector<ControlPlace> SatelliteGridPlaces(const SatelliteRows& rows,
                                              SatelliteButtonOf buttonOf) {
    const std::vector<std::string>& names = Names();
    std::vector<ControlPlace> p;
    for (int k = 1; k <= kSatelliteLamps; ++k) {
        const bool gps = k <= kGpsSatellites;
        const int number = gps ? k : k - kGpsSatellites;
        const int left = kColumnLeft + kColumnStep * (number - 1);
        const int button = buttonOf(gps ? kSystemGps : kSystemGlonass, number);
        const size_t b = size_t(button - 1) * 3, l = size_t(k - 1) * 3;
        p.push_back({names[b].c_str(), left, gps ? rows.gpsButtonTop : rows.glonassButtonTop,
                     kSatelliteSize, kSatelliteSize, names[l + 2].c_str()});
        p.push_back({names[l + 1].c_str(), left, gps ? rows.gpsLampTop : rows.glonassLampTop,
                     kSatelliteSize, kSatelliteSize});
    }
    return p;
}

std::array<QPushButton*, 57> NewSatelliteButtons(Form& form, std::function<void(int)> clicked) {
    std::array<QPushButton*, 57> buttons{};
    QFont numbers = form.font();
    numbers.setPixelSize(form.ByScale(kNumberFontPixels));
    for (int k = 1; k <= kSatelliteLamps; ++k) {
        QPushButton* b = NewControl<QPushButton>(&form, ("Button" + std::to_string(k)).c_str());
        b->setFont(numbers);
        QObject::connect(b, &QPushButton::clicked, &form, [clicked, k] { clicked(k); });
        buttons[size_t(k)] = b;
    }
    return buttons;
}

} // namespace zc
