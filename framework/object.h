#pragma once
// Root of the objects a string list line can own.

namespace framework {

class TObject {
public:
    virtual ~TObject() = default;
};

}  // namespace framework
