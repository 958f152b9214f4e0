#pragma once
#include "ui/EventPump.h"

#include <QCoreApplication>

namespace vkr::ui::qt {

class QtEventPump final : public EventPump {
public:
    void processEvents() override { QCoreApplication::processEvents(); }
};

} // namespace vkr::ui::qt
