/*
 * Builds the almanac memo window around a single memo filling it.
 */
#include "transfer/ALM_Memo.h"

#include "transfer/MemoWindow.h"

namespace zc {

ALM_MemoForm::ALM_MemoForm(ComPortModuleForm& main) : Form("ALM_MemoForm"), main_(main) {
    MemoALM = NewFillingMemo(*this, "MemoALM");
}

}  // namespace zc
