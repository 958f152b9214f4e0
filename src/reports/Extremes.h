#pragma once
#include <string>

namespace vkr::reports {

// Largest positive and largest negative value of one result component over the listed
// items. Both start at 0 with no item, and only strictly larger (smaller) values count,
// so a component that never goes positive has no maximum and the first item in list
// order wins a tie. Values are single precision, as the tables show them.
class Extremes {
public:
    void update(float value, int item)
    {
        if (value > m_max) m_max = value, m_maxItem = item;
        if (value < m_min) m_min = value, m_minItem = item;
    }
    bool hasMax() const { return m_maxItem != 0; }
    bool hasMin() const { return m_minItem != 0; }
    float max() const { return m_max; }
    float min() const { return m_min; }
    int maxItem() const { return m_maxItem; }
    int minItem() const { return m_minItem; }

private:
    float m_max = 0, m_min = 0;
    int m_maxItem = 0, m_minItem = 0;
};

} // namespace vkr::reports
