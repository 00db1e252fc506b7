#include "decoder/tables/MainPreferenceNames.h"

namespace zc {

namespace {

const CodeName kNavSystems[] = {
    {0, "GPS, ГЛОНАСС", "GPS + GLN"},
    {1, "GPS", "GPS"},
    {2, "ГЛОНАСС", "GLN"},
    {3, "Galileo", "Galileo"},
    {10, "GPS, ГЛОНАСС, SBAS", "GPS + GLN + SBAS"},
    {11, "GPS, SBAS", "GPS + SBAS"},
    {12, "ГЛОНАСС, SBAS", "GLN + SBAS"},
};

// Codes 249 and 255 both name user datum number 1. The English names of codes 2 and 3 end in
// the Cyrillic "г." (year) as the Russian ones do.
const CodeName kDatums[] = {
    {0, "WGS-84", "WGS-84"},
    {1, "ПЗ-90", "PZ-90"},
    {2, "Сист. координат 1942 г.", "SK - 1942 г."},
    {3, "Сист. координат 1995 г.", "SK - 1995 г."},
    {4, "ПЗ-90.02", "PZ-90.02"},
    {249, "Польз. сис. коорд. №1", "User datum №1"},
    {250, "Польз. сис. коорд. №2", "User datum №2"},
    {251, "Польз. сис. коорд. №3", "User datum №3"},
    {252, "Польз. сис. коорд. №4", "User datum №4"},
    {253, "Польз. сис. коорд. №5", "User datum №5"},
    {254, "Прям. пр. Гаусса-Крюг.", "XY Gauss"},
    {255, "Польз. сис. коорд. №1", "User datum №1"},
};

} // namespace

const std::span<const CodeName> NavSystemNames = kNavSystems;
const std::span<const CodeName> DatumNames = kDatums;

std::optional<QString> CodeNameOf(std::span<const CodeName> table, unsigned code, bool english) {
    for (const CodeName& n : table)
        if (n.code == code)
            return QString::fromUtf8(english ? n.english : n.russian);
    return std::nullopt;
}

} // namespace zc
