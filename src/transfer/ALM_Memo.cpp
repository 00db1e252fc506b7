#include "transfer/ALM_Memo.h"

namespace zc {

ALM_MemoForm::ALM_MemoForm(ComPortModuleForm& main) : Form("ALM_MemoForm"), main_(main) {
}

}  // namespace zc
