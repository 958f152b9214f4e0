#pragma once

namespace vkr::ui {

// Lets pending window events run between two steps of a long computation.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
};

class NullEventPump final : public EventPump {
public:
    void processEvents() override {}
};

} // namespace vkr::ui
