// Loads the quick start's linear regression and scores four cases through
// the C++ interface: prediction, standard error and 95% interval per case.
//
//   score_linear_cpp [MODEL.pmml]
#include <quillon/quillon.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "examples/linear.pmml";
    try {
        quillon::Model model = quillon::Model::FromFile(path);
        std::printf("%s\n", model.Summary().c_str());

        const double absent = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> x1 = {1.0, 0.0, 3.5, 2.0};
        std::vector<double> x2 = {2.0, 0.0, -1.0, absent};
        quillon::Batch cases(x1.size());
        cases.AddNumeric("x1", x1).AddNumeric("x2", x2);

        quillon::Scorer scorer(model);
        quillon::Results results = scorer.Score(cases);
        std::span<const double> predicted = results.Number("predicted");
        std::span<const double> stddev = results.Number("stddev");
        std::span<const double> lower = results.Number("ci_lower");
        std::span<const double> upper = results.Number("ci_upper");
        for (std::size_t row = 0; row < results.Rows(); ++row) {
            if (results.Status()[row] != 0)
                std::printf("case %zu: status %lld\n", row + 1,
                            static_cast<long long>(results.Status()[row]));
            else
                std::printf("case %zu: %g (se %g, 95%% interval %g to %g)\n", row + 1,
                            predicted[row], stddev[row], lower[row], upper[row]);
        }
    } catch (const quillon::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
