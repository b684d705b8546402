#pragma once

#include "Random.h"

namespace quenza {

// Random source backed by the system generator.
class QtRandom final : public Random {
public:
    double uniform() override;
    QString uuid4() override;
};

} // namespace quenza
