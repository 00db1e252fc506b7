/*
 * Builds a window whose only content is one filling, read-only memo.
 */
#include "transfer/EFM_Memo.h"

#include "transfer/MemoWindow.h"

namespace zc {

EFM_MemoForm::EFM_MemoForm(ComPortModuleForm& main) : Form("EFM_MemoForm"), main_(main) {
    MemoEFM = NewFillingMemo(*this, "MemoEFM");
}

}  // namespace zc
