/*
 * Turns a receiver's self-test result into the lines of text the operator reads. One constant
 * table holds the texts, and SelfTestResultLines walks it with the language, the result kind, the
 * flag byte and the channel mask, handing each failed channel to SelfTestFailedChannelLine.
 * Nothing is kept between calls, so equal arguments give equal lines.
 */
#include "decoder/tables/SelfTestLines.h"

#include <cstdio>

namespace zc {

// A flag row is kind, bit, failure pair, good pair, and the rows of a kind are shown in the order
// they have here. Bits 4 to 6 have no row, so they change no line. The table is filled by
// position: a field moved in the struct must move here too.
const SelfTestLineTable SelfTestLines = {
    {{
        {0,
         0,
         {"Процессор.... ОШИБКА", "CPU ........... ERROR"},
         {"Процессор...... НОРМА", "CPU ........... OK"}},
        {0,
         1,
         {"ОЗУ............ ОШИБКА", "RAM ........... ERROR"},
         {"ОЗУ............ НОРМА", "RAM ........... OK"}},
        {0,
         2,
         {"ПЗУ............ ОШИБКА", "Flash ......... ERROR"},
         {"ПЗУ............ НОРМА", "Flash ......... OK"}},
        {0,
         3,
         {"Прерывания..... ОШИБКА", "Interrupts .... ERROR"},
         {"Прерывания..... НОРМА", "Interrupts .... OK"}},
        {0,
         7,
         {"Антенна........ ОШИБКА", "Antenna ....... ERROR"},
         {"Антенна........ НОРМА", "Antenna ....... OK"}},
        {2,
         0,
         {"Тракт 0....... ОШИБКА", "Trakt 0 ....... ERROR"},
         {"Тракт 0....... НОРМА", "Trakt 0 ....... OK"}},
        {2,
         1,
         {"Тракт 1....... ОШИБКА", "Trakt 1 ....... ERROR"},
         {"Тракт 1....... НОРМА", "Trakt 1 ....... OK"}},
        {2,
         2,
         {"Тракт 2....... ОШИБКА", "Trakt 2 ....... ERROR"},
         {"Тракт 2....... НОРМА", "Trakt 2 ....... OK"}},
        {2,
         3,
         {"Тракт 3....... ОШИБКА", "Trakt 3 ....... ERROR"},
         {"Тракт 3....... НОРМА", "Trakt 3 ....... OK"}},
        {2,
         7,
         {"Антенна....... ОШИБКА", "Antenna ....... ERROR"},
         {"Антенна....... НОРМА", "Antenna ....... OK"}},
    }},
    {"Идет тестирование...", "Testing..."},
    {"Тестирование закончено.", "Testing complete."},
    {"Каналы......... НОРМА", "Channels ...... OK"},
    "Тестирование закончено.",
    "Channel  #%02d   ERROR",
};

QString SelfTestFailedChannelLine(bool english, uint8_t kind, int channel) {
    if (english) {
        // The longest line for a channel of two digits is 20 characters and the ending zero, so 32
        // bytes hold it; channel 7 is padded to "#07".
        char line[32];
        std::snprintf(line, sizeof line, SelfTestLines.failedChannelEnglish, channel);
        return QString::fromLatin1(line);
    }
    // "Отказ", the number, "-ого", two blanks below 10 and one from 10 on, "канала"; a kind-2
    // result names channel 7 with one blank.
    const bool oneBlank = channel >= 10 || (kind == 2 && channel == 7);
    return QString::fromUtf8("Отказ ") + QString::number(channel) + QString::fromUtf8("-ого") +
           (oneBlank ? " " : "  ") + QString::fromUtf8("канала");
}

QStringList SelfTestResultLines(bool english, uint8_t kind, uint8_t flags, uint32_t mask) {
    QStringList lines;
    // An unknown kind gives an empty list, without even the header.
    if (kind != 0 && kind != 2)
        return lines;
    const int lang = english ? 1 : 0;
    lines << QString::fromUtf8(SelfTestLines.header[lang]);
    for (const SelfTestFlagLine& f : SelfTestLines.flags) {
        if (f.kind != kind)
            continue;
        // With kind 0 and flags 0x82, bits 1 and 7 are set: RAM and Antenna show the failure text,
        // the other three the good one.
        const bool failed = (flags >> f.bit) & 1u;
        lines << QString::fromUtf8(failed ? f.failed[lang] : f.good[lang]);
    }
    // The mask is independent of the flags. 0x80000001 gives two lines, for channels 1 and 32.
    if (mask == 0) {
        lines << QString::fromUtf8(SelfTestLines.channelsOk[lang]);
    } else {
        // Every set bit names its channel, the high byte's channels 25 to 32 too: a mask that
        // reports failures always gives lines.
        for (int bit = 0; bit < kSelfTestChannels; ++bit)
            if ((mask >> bit) & 1u)
                lines << SelfTestFailedChannelLine(english, kind, bit + 1);
    }
    if (!english && kind == 0)
        lines << QString::fromUtf8(SelfTestLines.trailer);
    return lines;
}

} // namespace zc
