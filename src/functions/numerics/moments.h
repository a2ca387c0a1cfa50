// Sums, products, means and variances that are gathered one number at a time and keep their digits.
#pragma once

#include <cmath>
#include <cstdint>

namespace qalt {

// A sum that carries the rounding errors of its additions along, as if it had twice the digits.
class CompensatedSum {
 public:
  void Add(double x) {
    const double sum = sum_ + x;
    const double added = sum - sum_;
    error_ += (sum_ - (sum - added)) + (x - added);
    sum_ = sum;
  }

  double value() const { return std::isfinite(sum_) ? sum_ + error_ : sum_; }

 private:
  double sum_ = 0;
  double error_ = 0;
};

// A product whose exponent is kept apart, so that it neither overflows nor underflows on the way.
class ScaledProduct {
 public:
  void Multiply(double x) {
    if (!std::isnormal(fraction_ * x)) x = TakeExponent(x);
    fraction_ *= x;
  }

  double value() const;
  // The n-th root of a positive product, for n >= 1.
  double Root(int64_t n) const;

 private:
  // Moves the exponents of the fraction and of `x` into exponent_, and gives what is left of `x`.
  double TakeExponent(double x);

  double fraction_ = 1;
  int64_t exponent_ = 0;
};

// The count, mean and spread of a series. A large common offset costs no digits, and no square
// overflows or underflows on the way to a standard deviation.
class Moments {
 public:
  void Add(double x) {
    if (std::abs(x) > rescale_above_) Rescale(x);
    const double scaled = x * scale_;
    if (++count_ == 1) origin_ = scaled;
    sum_.Add(scaled);
    // Welford's update, on the distances from the first number.
    const double offset = scaled - origin_;
    const double deviation = offset - mean_offset_;
    mean_offset_ += deviation * (1 / static_cast<double>(count_));
    squares_ += deviation * (offset - mean_offset_);
  }

  int64_t count() const { return count_; }

  // 0 for an empty series.
  double Mean() const { return count_ == 0 ? 0 : sum_.value() / count_ / scale_; }

  // The sum of (x - mean)^2.
  double SquaredDeviations() const { return squares_ / scale_ / scale_; }

  // These need one number or more.
  double PopulationVariance() const { return squares_ / count_ / scale_ / scale_; }
  double PopulationStdev() const { return std::sqrt(squares_ / count_) / scale_; }

  // These need two numbers or more.
  double SampleVariance() const { return squares_ / (count_ - 1) / scale_ / scale_; }
  double SampleStdev() const { return std::sqrt(squares_ / (count_ - 1)) / scale_; }

 private:
  // Chooses the scale that suits `x`, and converts what was gathered so far.
  void Rescale(double x);

  int64_t count_ = 0;
  double scale_ = 1;  // a power of two, by which every number is multiplied
  double rescale_above_ = 0;
  CompensatedSum sum_;
  double origin_ = 0;
  double mean_offset_ = 0;
  double squares_ = 0;
};

// A power of two that brings `magnitude`, which is not 0, near 1.
double NormalizingScale(double magnitude);

}  // namespace qalt
