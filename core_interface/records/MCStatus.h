#pragma once
// The status of scoring one case: OK, or an error code with an optional
// discrete datum (for example the index of the predictor at fault).

namespace MCScore {

class MCStatus {
public:
    MCStatus() = default;
    // isOK true makes an OK status whatever the code; false records the code.
    MCStatus(long code, bool isOK) : code_(isOK ? 0 : code) {}

    bool IsOK() const { return code_ == 0; }
    long GetErrorCode() const { return code_; }

    // Slot 0 is the only one the scoring code uses; other slots are ignored.
    void SetDiscreteDatum(int slot, long datum);
    bool HasDiscreteDatum() const { return hasDatum_; }
    long GetDiscreteDatum() const { return datum_; }

private:
    long code_ = 0;
    long datum_ = 0;
    bool hasDatum_ = false;
};

} // namespace MCScore
