#pragma once

// No exception may leave a window or dialog procedure: it would unwind
// through the system's frames. The body's result, or the fallback when it
// throws.
template <class Result, class Body>
Result NoThrow(Result fallback, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}
