// Exact decimal to binary: the digits as a big integer over a power of ten, divided down to the
// double's 53 bits (fewer below the normal range), the remainder deciding the rounding. Only the
// first few hundred digits take part, so a conversion stays cheap whatever the text's length.
#include "decimal_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A double's halfway points have at most 767 significant decimal digits, so the digits past the
// 780th can only tell whether the value lies above such a point: they are replaced by one
// nonzero digit, which tells just that.
constexpr std::size_t kSignificantDigits = 780;

// A value in [10^(m - 1), 10^m) is at least 10^309, beyond the largest double, for m above
// kMaxMagnitude, and below 10^-324, under half the smallest subnormal, for m below kMinMagnitude.
constexpr long long kMaxMagnitude = 309;
constexpr long long kMinMagnitude = -323;

// An unsigned integer of any size: 32-bit limbs, least significant first, no leading zero limbs.
class BigInt {
public:
    explicit BigInt(std::uint32_t value = 0) {
        if (value) limbs_.push_back(value);
    }

    // *this = *this * factor + add.
    void MulAdd(std::uint32_t factor, std::uint32_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MulPow10(long long exponent) {
        for (; exponent >= 9; exponent -= 9) MulAdd(1000000000, 0);
        std::uint32_t rest = 1;
        while (exponent-- > 0) rest *= 10;
        MulAdd(rest, 0);
    }

    void ShiftLeft(long long bits) {
        if (limbs_.empty() || bits == 0) return;
        const int part = static_cast<int>(bits % 32);
        if (part) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    }

    // *this -= other, which is not larger.
    void Subtract(const BigInt& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t d = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
            borrow = d < 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    long long BitLength() const {
        if (limbs_.empty()) return 0;
        return 32 * static_cast<long long>(limbs_.size() - 1) + std::bit_width(limbs_.back());
    }

    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

BigInt FromDigits(std::string_view digits) {
    BigInt n;
    for (std::size_t at = 0; at < digits.size(); at += 9) {
        const std::string_view chunk = digits.substr(at, 9);
        std::uint32_t value = 0, scale = 1;
        for (char c : chunk) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
            scale *= 10;
        }
        n.MulAdd(scale, value);
    }
    return n;
}

BigInt Shifted(BigInt n, long long bits) {
    n.ShiftLeft(bits);
    return n;
}

// remainder / divisor, for a quotient below 2^54; remainder keeps what is left.
std::uint64_t Divide(BigInt& remainder, const BigInt& divisor) {
    std::uint64_t q = 0;
    for (int bit = 53; bit >= 0; --bit) {
        BigInt part = Shifted(divisor, bit);
        if (Compare(part, remainder) <= 0) {
            remainder.Subtract(part);
            q |= std::uint64_t{1} << bit;
        }
    }
    return q;
}

bool IsDecimalText(std::string_view text) {
    bool dot = false;
    for (char c : text) {
        if (c == '.' && !dot)
            dot = true;
        else if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<double> DecimalToDouble(std::string_view text) {
    if (!IsDecimalText(text)) return std::nullopt;
    // The value is digits × 10^exponent.
    const std::size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));
    long long exponent = 0;
    if (dot != std::string_view::npos) {
        digits += text.substr(dot + 1);
        exponent = -static_cast<long long>(text.size() - dot - 1);
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    std::string significant = digits.substr(first, last - first + 1);

    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const long long magnitude = static_cast<long long>(significant.size()) + exponent;
    if (magnitude > kMaxMagnitude || magnitude < kMinMagnitude) return std::nullopt;
    if (significant.size() > kSignificantDigits) {
        exponent += static_cast<long long>(significant.size() - kSignificantDigits - 1);
        significant.resize(kSignificantDigits);
        significant += '1';
    }

    // value = num / den, then 2^e <= value < 2^(e + 1).
    BigInt num = FromDigits(significant), den(1);
    if (exponent >= 0)
        num.MulPow10(exponent);
    else
        den.MulPow10(-exponent);
    long long e = num.BitLength() - den.BitLength();
    if (e >= 0 ? Compare(num, Shifted(den, e)) < 0 : Compare(Shifted(num, -e), den) < 0) --e;

    // q = value / 2^scale, 53 bits for a normal double; subnormals have a fixed scale.
    long long scale = std::max(e, -1022LL) - 52;
    BigInt remainder = scale < 0 ? Shifted(num, -scale) : num;
    const BigInt divisor = scale > 0 ? Shifted(den, scale) : den;
    std::uint64_t q = Divide(remainder, divisor);
    // Round to nearest, ties to even.
    remainder.ShiftLeft(1);
    const int half = Compare(remainder, divisor);
    if (half > 0 || (half == 0 && (q & 1))) ++q;
    if (q == std::uint64_t{1} << 53) {
        q >>= 1;
        ++scale;
    }
    if (q == 0 || scale > 1023 - 52) return std::nullopt;
    return std::ldexp(static_cast<double>(q), static_cast<int>(scale));
}
