#pragma once

#include <string>
#include <vector>

// Base of the character's lists that contribute modifier codes: `codes`
// always holds the codes of the list's current entries, because every
// operation that changes the entries ends in UpdateCodes.
class RevisionCode {
public:
    std::vector<std::string> codes;

    // Clears `codes` and refills them from the list's entries.
    virtual void UpdateCodes() = 0;

    const std::vector<std::string>& GetCodes() const { return codes; }

protected:
    // Lists are values, held by value and never deleted through this base.
    RevisionCode() = default;
    RevisionCode(const RevisionCode&) = default;
    RevisionCode(RevisionCode&&) noexcept = default;
    RevisionCode& operator=(const RevisionCode&) = default;
    RevisionCode& operator=(RevisionCode&&) noexcept = default;
    ~RevisionCode() = default;
};
