#pragma once
// Two pieces of work at once, for the few inputs of millions of rows: the second runs on a
// thread of its own while this thread does the first.
#include <exception>
#include <thread>

namespace lumetra {

// Returns when both are done. Where both fail, the first's failure is the one thrown: it is
// the one the user would have met first doing them in turn.
template <typename First, typename Second>
void atOnce(const First& first, const Second& second) {
    std::exception_ptr secondFailure;
    std::thread helper([&] {
        try {
            second();
        } catch (...) {
            secondFailure = std::current_exception();
        }
    });
    std::exception_ptr firstFailure;
    try {
        first();
    } catch (...) {
        firstFailure = std::current_exception();
    }
    helper.join();
    if (firstFailure) std::rethrow_exception(firstFailure);
    if (secondFailure) std::rethrow_exception(secondFailure);
}

}  // namespace lumetra
