#pragma once
#include <stdexcept>
#include <string>

namespace crumb {

// A refused content file; what() is the one-line reason: "FILE: PLACE: PROBLEM".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace crumb
