#pragma once
// A message for the user, composed in the core from the string table. The GUI
// shows it in a box of its kind; the CLI prints its text.

#include <string>

namespace sw {

enum class MessageKind { Error, Warning, Information, Question };

struct Message {
    MessageKind kind = MessageKind::Error;
    std::string text;

    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace sw

namespace sw {

// How core operations that must ask the user (a confirmation before
// overwriting, say) reach the user. The GUI answers with message boxes, tests
// and the CLI with scripted answers.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message of kind Error, Warning or Information.
    virtual void show(const Message& message) = 0;
    // Asks a Yes/No question; true for Yes.
    virtual bool ask(const Message& question) = 0;
};

}  // namespace sw
