/*
 * Keeps a non-owning list of forms that relabel on a language change. Each form and the registry
 * clear the other's pointer on destruction, so neither calls into a destroyed one.
 */
#include "gui/app/form_registry.h"

#include <algorithm>

namespace sw::gui {

LanguageForm::~LanguageForm() {
    if (registry_ != nullptr) registry_->remove(this);
}

void LanguageForm::joinLanguageRegistry(FormRegistry& registry) {
    // Leaving the previous registry first keeps a form in at most one list; joining the same
    // registry twice leaves a single entry.
    if (registry_ != nullptr) registry_->remove(this);
    registry.add(this);
}

FormRegistry::~FormRegistry() {
    for (LanguageForm* form : forms_) form->registry_ = nullptr;
}

void FormRegistry::Change_Language() {
    // A copy: a Set_Lang may build a form that joins while we iterate.
    const std::vector<LanguageForm*> forms = forms_;
    for (LanguageForm* form : forms) form->Set_Lang();
}

void FormRegistry::add(LanguageForm* form) {
    forms_.push_back(form);
    form->registry_ = this;
}

void FormRegistry::remove(LanguageForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    form->registry_ = nullptr;
}

}  // namespace sw::gui
