#pragma once

#include <QString>

namespace quenza {

// The one seam for randomness: uniform numbers and version-4 UUIDs.
class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double uniform() = 0;
    // A random version-4 UUID in its 36-character text form, lower case, without braces.
    virtual QString uuid4() = 0;
};

} // namespace quenza
