/*
 * Records a datum beside the status code without changing the code.
 */
#include "core_interface/records/MCStatus.h"

namespace MCScore {

void MCStatus::SetDiscreteDatum(int slot, long datum) {
    if (slot != 0)
        return;
    datum_ = datum;
    hasDatum_ = true;
}

} // namespace MCScore
