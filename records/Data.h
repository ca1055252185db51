#pragma once

#include <string>

// Base of every game record. Records are plain values: copied member by
// member and never deleted through a Data pointer, hence no virtual
// destructor (the protected one keeps anyone from trying).
class Data {
public:
    std::string name;

    // Fills every field from one line of the record's data file.
    virtual void Parse(const std::string& line) = 0;
#ifdef DATAWRIGHT
    // datawright writes the record back as one line, without line end.
    virtual std::string Serialize() const = 0;
#endif

    bool Matches(const std::string& key) const { return name == key; }
    bool operator==(const Data& other) const { return Matches(other.name); }
    std::string GetName() const { return name; }

protected:
    Data() = default;
    Data(const Data&) = default;
    Data(Data&&) = default;
    Data& operator=(const Data&) = default;
    Data& operator=(Data&&) = default;
    ~Data() = default;
};
