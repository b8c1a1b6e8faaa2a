#pragma once

namespace eng {

// Passed to listener callbacks; a listener may stop the event from reaching later listeners.
class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

} // namespace eng
