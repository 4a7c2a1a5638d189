#pragma once
// A model's family and link in the words of the document (the PMML texts of
// links and distributions), for `describe --fields`.

#include "quillon/quillon.hpp"

#include <string>

namespace quillon::host {

struct ModelFamily {
    std::string family; // "generalized linear model (poisson distribution)"
    std::string link;   // "log", "power(0.5)"; "none" for Cox models
};

ModelFamily FamilyOf(const quillon::Model& model);

} // namespace quillon::host
