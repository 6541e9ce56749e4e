#pragma once

#include <string>

namespace sk::engine {

// Text entry of the platform (SDL text input on desktop, the on-screen keyboard on
// phones). Typed text arrives through Input::TextInput().
class ITextInputService {
public:
    virtual ~ITextInputService() = default;
    // Starts text entry (opens the on-screen keyboard) with the field's current text.
    virtual void StartTextInput(const std::string& currentText) = 0;
    // Ends text entry (closes the keyboard).
    virtual void StopTextInput() = 0;
    // Whether text entry is running.
    virtual bool IsTextInputActive() const = 0;
};

} // namespace sk::engine
