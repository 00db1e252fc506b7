/*
 * Shows an answer to a user-defined packet in its own window, choosing between a "no data" label
 * and a grid. The packet dialog supplies the name of the sent item, the number of answer lines and
 * the file path; the file's bytes, that name and the frame's data then go to DecodeUserAnswer,
 * whose cells fill the grid. The window is shown and laid out before the file is read, so the
 * early returns after that leave it open with its earlier cell texts.
 */
#include "decoder/UserPacketAnswer.h"

#include <QFile>

#include <algorithm>
#include <string_view>

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "platform/Cp1251.h"
#include "platform/Messages.h"
#include "transfer/UserPacket.h"
#include "transfer/UserPacketFile.h"
#include "transfer/UserPacketOtvet.h"
#include "ui/CheckList.h"
#include "ui/StringGrid.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// The name of the list item sent last; none when the list holds no such item.
std::optional<QString> SentName(const UserPacketForm& packets) {
    const CheckList& list = *packets.CheckListBox1;
    // An index outside the list, such as -1 or one past the last item, gives no name; with an
    // empty list every index is refused.
    if (packets.SendingItem < 0 || packets.SendingItem >= list.count())
        return std::nullopt;
    return list.item(packets.SendingItem)->text();
}

} // namespace

void ShowUserAnswer(ComPortModuleForm& main, const UserPacketForm& packets,
                    UserPacketOtvetForm& window, const ReceivedFrame& frame) {
    window.ShowForm();
    const int lines = packets.AnswerLineCount;
    const int32_t dataLength = frame.DataLengthByMode();
    const std::optional<QString> name = SentName(packets);
    if (dataLength <= 0 || lines <= 0) {
        window.StaticText1->show();
        window.StringGrid1->hide();
        window.setWindowTitle(name.value_or(QStringLiteral("User Packet")));
        window.resize(window.ByScale(246) + 15, window.ByScale(92) + 15);
        return;
    }
    StringGrid& grid = *window.StringGrid1;
    // The extra row is the heading, row 0. The grid must be resized before the window, whose
    // height is computed from it: three lines at a row height of 24 give 4 * 25 + 4 = 104.
    grid.SetRowCount(lines + 1);
    grid.resize(grid.width(), grid.rowCount() * (grid.DefaultRowHeight() + 1) + 4);
    window.resize(window.width(), window.ByScale(40) + grid.y() + grid.height());
    window.StaticText1->hide();
    grid.show();

    QFile f(packets.ConfigPath);
    if (!f.open(QIODevice::ReadOnly)) {
        TheMessages().show(
            main.ApplicationTitle(),
            Tr(main.Mode.LanguageEnglish == 1, "Невозможно открыть файл", "Can't open file"),
            MsgIcon::None);
        return;
    }
    const QByteArray file = f.readAll();
    f.close();
    // Tested after the file is opened, so an unreadable file is reported even when no sent item is
    // known.
    if (!name)
        return;
    // The name is converted to Windows-1251 because it is handed over together with the raw bytes
    // of the file.
    const QByteArray wanted = ToCp1251(*name);
    // The length by mode is capped by what the frame's body holds. The cast is sound because
    // values of zero or less returned earlier.
    const size_t size = std::min(static_cast<size_t>(dataLength), frame.Body());
    const UserAnswer answer = DecodeUserAnswer(
        std::string_view(file.constData(), size_t(file.size())),
        std::string_view(wanted.constData(), size_t(wanted.size())), frame.bytes + 2, size);
    if (!answer.found)
        return;
    window.setWindowTitle(*name);
    // Titles over 20 characters widen the window: 25 characters give 7 * 25 + 106 = 281, while 20
    // or fewer give 246.
    window.resize(name->size() > 20 ? 7 * int(name->size()) + 106 : 246, window.height());
    for (const UserAnswerCell& c : answer.cells) {
        // Excludes the heading row as well as rows past the last answer line.
        if (c.row < 1 || c.row > lines)
            continue;
        grid.SetCell(0, c.row, c.title);
        grid.SetCell(1, c.row, c.value);
    }
    // Reported after the loop, so the cells that were decoded are already in the grid behind the
    // message.
    if (answer.bad)
        TheMessages().show("Error", QString::fromUtf8("Ошибочные данные в файле!"),
                           MsgIcon::Warning);
}

void InstallUserPacketAnswer(BinrDecoder& decoder, ComPortModuleForm& main, UserPacketForm& packets,
                             UserPacketOtvetForm& window) {
    window.SetPacketDialog(&packets);
    // The lambda captures the forms by reference, so they must outlive its registration.
    decoder.OnUserAnswer([&main, &packets, &window](const ReceivedFrame& f) {
        ShowUserAnswer(main, packets, window, f);
    });
}

} // namespace zc
