#include "line_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

line_text& line_text::append(std::string_view text)
{
    const std::size_t count = std::min(text.size(), chars_.size() - size_);
    std::copy_n(text.data(), count, chars_.data() + size_);
    size_ += count;
    return *this;
}

line_text& line_text::append_integer(std::int64_t value)
{
    char* const first = chars_.data() + size_;
    const auto result = std::to_chars(first, chars_.data() + chars_.size(), value);
    if (result.ec == std::errc{}) {
        size_ += static_cast<std::size_t>(result.ptr - first);
    }
    return *this;
}

namespace {

// A float's exact value in decimal: every float is a whole number of
// 2^-149, so its digits end, however many. They are kept most significant
// first; the leading one stands for 10^leading_exponent.
struct exact_decimal {
    // 2^24 * 5^149, the most digits a float's value needs, has 112.
    std::array<char, 120> digits{};
    int count = 0;
    int leading_exponent = 0;
};

// A float's magnitude as mantissa * 2^exponent, the mantissa odd and
// below 2^24.
struct binary_value {
    std::uint32_t mantissa = 0;
    int exponent = 0;
};

// The value exactly: a whole number in base-10^9 limbs, multiplied by 2
// for each binary place up, or by 5 for each one down, each 5 shifting
// the decimal point one place.
exact_decimal exact_digits(binary_value binary)
{
    const int exponent = binary.exponent;
    constexpr std::uint64_t limb_base = 1'000'000'000;
    std::array<std::uint32_t, 14> limbs{binary.mantissa};
    std::size_t used = 1;
    const auto multiply = [&limbs, &used](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t at = 0; at < used; ++at) {
            const std::uint64_t product = limbs[at] * factor + carry;
            limbs[at] = static_cast<std::uint32_t>(product % limb_base);
            carry = product / limb_base;
        }
        while (carry != 0) {
            limbs[used++] = static_cast<std::uint32_t>(carry % limb_base);
            carry /= limb_base;
        }
    };
    // Powers below 2^31, so that a limb times one fits 64 bits.
    int steps = exponent < 0 ? -exponent : exponent;
    const std::uint64_t base = exponent < 0 ? 5 : 2;
    const int steps_at_once = exponent < 0 ? 13 : 30;
    while (steps > 0) {
        const int now = std::min(steps, steps_at_once);
        std::uint64_t factor = 1;
        for (int step = 0; step < now; ++step) {
            factor *= base;
        }
        multiply(factor);
        steps -= now;
    }

    exact_decimal value;
    const auto append_limb = [&value](std::uint32_t limb, bool padded) {
        std::array<char, 9> reversed{};
        int length = 0;
        do {
            reversed[static_cast<std::size_t>(length++)] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        } while (limb != 0 || (padded && length < 9));
        while (length > 0) {
            value.digits[static_cast<std::size_t>(value.count++)] =
                reversed[static_cast<std::size_t>(--length)];
        }
    };
    append_limb(limbs[used - 1], false);
    for (std::size_t at = used - 1; at > 0; --at) {
        append_limb(limbs[at - 1], true);
    }
    value.leading_exponent = value.count - 1 - (exponent < 0 ? -exponent : 0);
    return value;
}

// The digits rounded to six significant ones, half to even as printf
// rounds the exact value, with the trailing zeros dropped; the exponent
// grows when the rounding carries into a new digit.
void round_to_six(exact_decimal& value)
{
    constexpr int kept = 6;
    if (value.count > kept) {
        const auto digit = [&value](int at) { return value.digits[static_cast<std::size_t>(at)]; };
        bool up = digit(kept) > '5';
        if (digit(kept) == '5') {
            bool beyond_half = false;
            for (int at = kept + 1; at < value.count; ++at) {
                beyond_half = beyond_half || digit(at) != '0';
            }
            up = beyond_half || (digit(kept - 1) - '0') % 2 == 1;
        }
        value.count = kept;
        int at = kept - 1;
        while (up && at >= 0) {
            char& carried = value.digits[static_cast<std::size_t>(at)];
            up = carried == '9';
            carried = up ? '0' : static_cast<char>(carried + 1);
            --at;
        }
        if (up) {
            value.digits[0] = '1';
            value.count = 1;
            ++value.leading_exponent;
        }
    }
    while (value.count > 1 && value.digits[static_cast<std::size_t>(value.count - 1)] == '0') {
        --value.count;
    }
}

} // namespace

// printf's "%g" worked out here, exactly: printf would bring a whole
// formatter into the page's WebAssembly, and the C++ runtime's
// floating-point to_chars the maths library into the console program,
// whose loading costs a scripted run about a tenth of its instructions.
line_text& line_text::append_general(float value)
{
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits >> 31) != 0) {
        append("-");
    }
    const std::uint32_t biased_exponent = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7F'FFFF;
    if (biased_exponent == 0xFF) {
        return append(fraction == 0 ? "inf" : "nan");
    }
    if (biased_exponent == 0 && fraction == 0) {
        return append("0");
    }
    std::uint32_t mantissa = biased_exponent == 0 ? fraction : fraction | 0x80'0000;
    int exponent = biased_exponent == 0 ? -149 : static_cast<int>(biased_exponent) - 150;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    exact_decimal decimal = exact_digits({mantissa, exponent});
    round_to_six(decimal);

    const std::string_view digits{decimal.digits.data(), static_cast<std::size_t>(decimal.count)};
    const int point = decimal.leading_exponent;
    if (point >= -4 && point < 6) {
        if (point < 0) {
            append("0.").append(
                std::string_view{"0000"}.substr(0, static_cast<std::size_t>(-point - 1)));
            return append(digits);
        }
        const int whole_digits = point + 1;
        const auto whole = static_cast<std::size_t>(whole_digits);
        append(digits.substr(0, whole));
        for (std::size_t missing = digits.size(); missing < whole; ++missing) {
            append("0");
        }
        if (digits.size() > whole) {
            append(".").append(digits.substr(whole));
        }
        return *this;
    }
    append(digits.substr(0, 1));
    if (digits.size() > 1) {
        append(".").append(digits.substr(1));
    }
    append(point < 0 ? "e-" : "e+");
    const int magnitude = point < 0 ? -point : point;
    if (magnitude < 10) {
        append("0");
    }
    return append_integer(magnitude);
}
