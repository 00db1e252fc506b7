#include "transfer/EFM_Memo.h"

namespace zc {

EFM_MemoForm::EFM_MemoForm(ComPortModuleForm& main) : Form("EFM_MemoForm"), main_(main) {
    resize(441, 413);
}

}  // namespace zc
