#include "transfer/EFM_Memo.h"

namespace zc {

EFM_MemoForm::EFM_MemoForm(ComPortModuleForm& main) : Form("EFM_MemoForm"), main_(main) {
}

}  // namespace zc
