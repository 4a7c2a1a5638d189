#pragma once
// Which plug-in library reads a model document, by the document's first
// model element: the one place that maps elements to plug-ins, for every
// host (the command line and the library).

#include <xercesc/dom/DOMDocument.hpp>

namespace PluginChoice {

constexpr const char* kGeneralRegressionPlugin = "libquillon_grm.so";
constexpr const char* kRegressionTablePlugin = "libquillon_reg.so";

// The file name of the plug-in for the document: the regression-table
// plug-in when the first model element under PMML is a RegressionModel;
// otherwise the general regression one, which reads GeneralRegressionModel
// and karst-ml documents and refuses the rest by name.
const char* PluginFileFor(const xercesc::DOMDocument* document);

} // namespace PluginChoice
