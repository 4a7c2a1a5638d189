#pragma once
// One covariance per place of a PCovMatrix. A cell repeated as it stands is
// refused; its mirror (pRow and pCol swapped, with tRow and tCol) lands in
// the same stored cell, so it is accepted only when it repeats the same
// value, as a document listing both triangles does. Names and (parameter,
// category) sides are numbered, so half a million cells cost no text keys.

#include "plugin/ReaderKind.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace MCQuillon_931 {

// A PCovCell's attributes as read; a category not given is empty.
struct CovCell {
    std::string pCol;
    std::string pRow;
    std::string tCol;
    std::string tRow;
    double value;
};

class CovariancePlaces {
public:
    // cells: how many cells the table gives at most. The first
    // coveredSides sides are tracked one bit per place, which saves the
    // look-ups of places never seen.
    explicit CovariancePlaces(std::size_t cells, std::uint64_t coveredSides = 4096);
    ~CovariancePlaces();
    CovariancePlaces(const CovariancePlaces&) = delete;
    CovariancePlaces& operator=(const CovariancePlaces&) = delete;

    // Records the cell given at `line` (0: unknown); throws 260310 naming
    // both cells when its place was given before, or its mirror with
    // another value.
    void Record(ReaderKind kind, const CovCell& cell, XMLFileLoc line);

private:
    class PlaceTable;
    class SeenPlaces;

    std::uint64_t id(const std::string& name);
    // The number of a parameter name and a category name together.
    std::uint64_t side(const std::string& parameter, const std::string& category);
    std::uint64_t rowSide(const std::string& parameter, const std::string& category);
    std::uint64_t columnSide(const std::string& parameter, const std::string& category);
    [[noreturn]] static void refuse(const CovCell& cell, XMLFileLoc first, XMLFileLoc second);
    static std::string Description(const CovCell& cell);

    std::unordered_map<std::string, std::uint32_t> names_;
    std::unordered_map<std::uint64_t, std::uint32_t> sides_;
    struct LastSide {
        std::string parameter;
        std::string category;
        std::uint64_t side;
    };
    std::optional<LastSide> lastRow_;
    // The column sides of the current row in order, kept from the rows
    // before it; nextColumn_ is the current cell's position in its row.
    std::vector<LastSide> rowColumns_;
    std::size_t nextColumn_ = 0;
    std::unique_ptr<PlaceTable> places_;
    std::unique_ptr<SeenPlaces> seen_;
};

} // namespace MCQuillon_931
