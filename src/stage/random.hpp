#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>

namespace stage {

/// Random numbers that are the same for one seed on every machine, which the standard distributions are not.
class Random {
public:
    void seed(std::uint64_t value) { engine.seed(value); }

    /// A whole number from `least` to `most`.
    int operator()(int least, int most) {
        if (most < least)
            throw std::invalid_argument("a random number was asked for from an empty range");
        return least + static_cast<int>(engine() % static_cast<std::uint64_t>(most - least + 1));
    }

    /// A whole number from 1 to `most`, rounded down.
    int operator()(double most) { return (*this)(1, static_cast<int>(most)); }

    /// Any number from `least` up to `most`.
    double between(double least, double most) {
        return least + (most - least) * static_cast<double>(engine() >> 11) * 0x1p-53;
    }

private:
    std::mt19937_64 engine;
};

} // namespace stage
