#pragma once
// Every translated form joins one registry when it is built, so a language
// change reaches all of them without a hand-kept list.

#include <vector>

namespace sw::gui {

class FormRegistry;

// A form whose visible texts come from the string table.
class LanguageForm {
public:
    LanguageForm(const LanguageForm&) = delete;
    LanguageForm& operator=(const LanguageForm&) = delete;

    // Writes every visible text of the form from its fixed string-table indexes.
    virtual void Set_Lang() = 0;

protected:
    LanguageForm() = default;
    virtual ~LanguageForm();
    // Called by the form's constructor; the form leaves the registry when it
    // is destroyed.
    void joinLanguageRegistry(FormRegistry& registry);

private:
    friend class FormRegistry;
    FormRegistry* registry_ = nullptr;
};

class FormRegistry {
public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    // Forms that outlive the registry are detached, not called.
    ~FormRegistry();

    // Change_Language: runs Set_Lang of every registered form, in the order
    // they joined (the main window first).
    void Change_Language();

    std::size_t size() const { return forms_.size(); }

private:
    friend class LanguageForm;
    void add(LanguageForm* form);
    void remove(LanguageForm* form);

    std::vector<LanguageForm*> forms_;
};

}  // namespace sw::gui
