#pragma once
// Test helper: runs a reading step that must refuse its input and returns
// the QLException it threw; a step that returns normally fails the test.

#include "core_interface/errors/QLException.h"

#include <gtest/gtest.h>

#include <optional>

template <typename Step> std::optional<QLException> CatchRefusal(Step&& step) {
    try {
        step();
    } catch (const QLException& error) {
        return error;
    }
    ADD_FAILURE() << "the step was not refused";
    return std::nullopt;
}
