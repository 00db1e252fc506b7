// Code page 1251, the encoding of the receiver's texts and of the files its tools exchange.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace zc {

// Every byte has a character (0x98, unassigned, reads as U+0098).
QString FromCp1251(std::string_view bytes);
// A character without a 1251 form becomes '?'.
QByteArray ToCp1251(const QString& text);

}  // namespace zc
