#pragma once

#include "base/Random.h"

#include <random>

namespace quenza::testing {

// Deterministic random source for tests: the same seed gives the same sequence.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(quint32 seed = 42) : m_engine(seed) {}

    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    QString uuid4() override;

private:
    std::mt19937 m_engine;
};

} // namespace quenza::testing
