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
