#include "ui/FormContext.h"

#include <algorithm>
#include <vector>

namespace zc {

namespace {
// The installed contexts, the newest last; a program's context lives as long as its main window.
std::vector<FormContext*>& Installed() {
    static std::vector<FormContext*> contexts;
    return contexts;
}
} // namespace

FormContext* TheFormContext() {
    return Installed().empty() ? nullptr : Installed().back();
}

void InstallFormContext(FormContext* context) {
    if (context)
        Installed().push_back(context);
}

void RemoveFormContext(FormContext* context) {
    auto& v = Installed();
    v.erase(std::remove(v.begin(), v.end(), context), v.end());
}

} // namespace zc
