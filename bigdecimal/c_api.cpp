// c_api.cpp -- the C entry points of bigdec.h over BigDecimal: each checks its pointers and
// context, runs the operation in a context of its own, writes the result and ORs the flags
// raised into the caller's status.  No exception leaves an entry point.
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "bigdecimal/bigdec.h"
#include "bigdecimal/bigdecimal.h"
#include "bigdecimal/text_internal.h"

// The C handle is this one C++ value and nothing more. C callers see only the incomplete type, so
// they reach it through pointers and the layout can change without breaking them.
struct BigDec {
    BigDecimal value;
};

namespace {

bool valid_context(const BigDecContext* ctx) {
    // Must accept nothing that BigContext's constructor rejects: it throws std::invalid_argument,
    // which run and bigdec_to_bcd do not catch. The range test on rounding relies on the modes
    // being consecutive, 0 to 4.
    return ctx->precision >= 1 && ctx->precision <= BIGDEC_MAX_PRECISION &&
           ctx->rounding >= BIGDEC_ROUND_HALF_EVEN && ctx->rounding <= BIGDEC_ROUND_FLOOR;
}

// Runs compute(context) -> BigDecimal into out under ctx.
template <class Compute>
int run(BigDec* out, BigDecContext* ctx, Compute compute) {
    if (out == nullptr || ctx == nullptr) return BIGDEC_ERROR_ARGUMENT;
    if (!valid_context(ctx)) return BIGDEC_ERROR_CONTEXT;
    try {
        // Starts with clear flags, so the return value reports this call alone while ctx->status
        // accumulates over calls.
        BigContext context(ctx->precision, static_cast<BigRounding>(ctx->rounding));
        // The result is finished in a local before out is touched. This lets out be one of the
        // operands, as in bigdec_add(a, a, b), and leaves it unchanged when compute throws.
        BigDecimal result = compute(context);
        out->value = std::move(result);
        ctx->status |= context.flags();
        // The six flags together make at most 0x3f, or 63, so the int never collides with the
        // negative error codes.
        return static_cast<int>(context.flags());
    } catch (const std::bad_alloc&) {
        return BIGDEC_ERROR_MEMORY;
    } catch (const std::length_error&) {
        return BIGDEC_ERROR_MEMORY;
    }
}

// Runs an exact setter into out (no context).
template <class Set>
int run_exact(BigDec* out, Set set) {
    if (out == nullptr) return BIGDEC_ERROR_ARGUMENT;
    try {
        // The setter's own return value, 0 or an error code, is passed on. A setter that can fail
        // must therefore assign its argument only once it has succeeded.
        return set(out->value);
    } catch (const std::bad_alloc&) {
        return BIGDEC_ERROR_MEMORY;
    } catch (const std::length_error&) {
        return BIGDEC_ERROR_MEMORY;
    }
}

}  // namespace

extern "C" {

int bigdec_context_init(BigDecContext* ctx, int64_t precision, int rounding) {
    if (ctx == nullptr) return BIGDEC_ERROR_ARGUMENT;
    // Checked as a separate copy so that a bad precision or rounding leaves *ctx as it was.
    const BigDecContext candidate{precision, rounding, 0};
    if (!valid_context(&candidate)) return BIGDEC_ERROR_CONTEXT;
    *ctx = candidate;
    return 0;
}

BigDec* bigdec_new(void) { return new (std::nothrow) BigDec(); }

void bigdec_free(BigDec* x) { delete x; }

int bigdec_copy(BigDec* out, const BigDec* x) {
    if (x == nullptr) return BIGDEC_ERROR_ARGUMENT;
    return run_exact(out, [x](BigDecimal& r) {
        r = x->value;
        return 0;
    });
}

int bigdec_from_int64(BigDec* out, int64_t value) {
    return run_exact(out, [value](BigDecimal& r) {
        r = BigDecimal(value);
        return 0;
    });
}

int bigdec_from_uint64(BigDec* out, uint64_t value) {
    return run_exact(out, [value](BigDecimal& r) {
        // The unsigned type selects the constructor's set_uint64 branch, so values above INT64_MAX
        // stay positive.
        r = BigDecimal(value);
        return 0;
    });
}

int bigdec_from_chars(BigDec* out, const char* text, size_t length) {
    if (text == nullptr) return BIGDEC_ERROR_ARGUMENT;
    return run_exact(out, [text, length](BigDecimal& r) {
        // Read into a local, so text that turns out to be bad leaves out with its old value.
        BigDecimal x;
        switch (big::read_text(x, text, length)) {
            case big::TextError::none:
                r = std::move(x);
                return 0;
            case big::TextError::syntax:
                return BIGDEC_ERROR_SYNTAX;
            case big::TextError::range:
                return BIGDEC_ERROR_RANGE;
        }
        return BIGDEC_ERROR_SYNTAX;
    });
}

int bigdec_from_string(BigDec* out, const char* text) {
    if (text == nullptr) return BIGDEC_ERROR_ARGUMENT;
    return bigdec_from_chars(out, text, std::strlen(text));
}

int bigdec_from_bcd(BigDec* out, const BcdNumber* x, BigDecContext* ctx) {
    if (x == nullptr) return BIGDEC_ERROR_ARGUMENT;
    // BigDecimal::from_bcd throws std::invalid_argument for such a record, and run does not catch
    // that. The other conditions let a null pointer or bad context fall through to run, which
    // returns its own code for it.
    if (out != nullptr && ctx != nullptr && valid_context(ctx) && !bcd_is_valid(x)) {
        return BIGDEC_ERROR_RANGE;
    }
    return run(out, ctx, [x](BigContext& c) { return BigDecimal::from_bcd(*x, c); });
}

int bigdec_to_bcd(BcdNumber* out, const BigDec* x, BigDecContext* ctx) {
    // Repeats run's steps because the result is a BcdNumber, not a BigDec.
    if (out == nullptr || x == nullptr || ctx == nullptr) return BIGDEC_ERROR_ARGUMENT;
    if (!valid_context(ctx)) return BIGDEC_ERROR_CONTEXT;
    try {
        BigContext context(ctx->precision, static_cast<BigRounding>(ctx->rounding));
        *out = x->value.to_bcd(context);
        ctx->status |= context.flags();
        return static_cast<int>(context.flags());
    } catch (const std::bad_alloc&) {
        return BIGDEC_ERROR_MEMORY;
    }
}

int64_t bigdec_to_string(const BigDec* x, int form, char* buffer, size_t size) {
    // A null buffer with size 0 is allowed, so a caller can ask for the length first.
    if (x == nullptr || (buffer == nullptr && size > 0)) return BIGDEC_ERROR_ARGUMENT;
    if (form != BIGDEC_FORM_SCIENTIFIC && form != BIGDEC_FORM_FIXED) return BIGDEC_ERROR_ARGUMENT;
    try {
        const std::string text = big::format_text(x->value, form == BIGDEC_FORM_FIXED);
        if (size > 0) {
            // One byte is kept for the terminator: "0.00123" with size 5 gives n = 4, stores
            // "0.00" and still returns 7. With size 0, size - 1 would wrap round, hence the test
            // above.
            const size_t n = text.size() < size - 1 ? text.size() : size - 1;
            std::memcpy(buffer, text.data(), n);
            buffer[n] = '\0';
        }
        return static_cast<int64_t>(text.size());
    } catch (const std::bad_alloc&) {
        return BIGDEC_ERROR_MEMORY;
    } catch (const std::length_error&) {
        return BIGDEC_ERROR_MEMORY;
    }
}

int bigdec_is_zero(const BigDec* x) { return x != nullptr && x->value.is_zero(); }
int bigdec_is_negative(const BigDec* x) { return x != nullptr && x->value.is_negative(); }
int64_t bigdec_exponent(const BigDec* x) { return x != nullptr ? x->value.exponent() : 0; }
// A real value has at least one digit, so 0 here means a null handle.
int64_t bigdec_digits(const BigDec* x) { return x != nullptr ? x->value.digits() : 0; }

// Operands are checked here, out and ctx in run, so a null operand is reported ahead of a bad
// context.
#define BIGDEC_BINARY(name, operation)                                                  \
    int name(BigDec* out, const BigDec* x, const BigDec* y, BigDecContext* ctx) {      \
        if (x == nullptr || y == nullptr) return BIGDEC_ERROR_ARGUMENT;                \
        return run(out, ctx, [x, y](BigContext& c) { return operation(x->value, y->value, c); }); \
    }
#define BIGDEC_UNARY(name, operation)                                                   \
    int name(BigDec* out, const BigDec* x, BigDecContext* ctx) {                        \
        if (x == nullptr) return BIGDEC_ERROR_ARGUMENT;                                 \
        return run(out, ctx, [x](BigContext& c) { return operation(x->value, c); });     \
    }

BIGDEC_BINARY(bigdec_add, add)
BIGDEC_BINARY(bigdec_sub, subtract)
BIGDEC_BINARY(bigdec_mul, multiply)
BIGDEC_BINARY(bigdec_div, divide)
BIGDEC_UNARY(bigdec_sqrt, sqrt)
BIGDEC_UNARY(bigdec_neg, negate)
BIGDEC_UNARY(bigdec_abs, abs)
BIGDEC_UNARY(bigdec_round, plus)
BIGDEC_UNARY(bigdec_round_to_integer, round_to_integer)

int bigdec_fma(BigDec* out, const BigDec* x, const BigDec* y, const BigDec* z, BigDecContext* ctx) {
    if (x == nullptr || y == nullptr || z == nullptr) return BIGDEC_ERROR_ARGUMENT;
    // One call means one rounding. At 2 digits, 1.1 * 1.1 - 1.2 gives 0.01, whereas bigdec_mul
    // would round 1.21 to 1.2 and a following subtraction would give 0.
    return run(out, ctx, [x, y, z](BigContext& c) { return fma(x->value, y->value, z->value, c); });
}

int bigdec_pow_int(BigDec* out, const BigDec* x, int64_t n, BigDecContext* ctx) {
    if (x == nullptr) return BIGDEC_ERROR_ARGUMENT;
    return run(out, ctx, [x, n](BigContext& c) { return pow(x->value, n, c); });
}

int bigdec_quantize(BigDec* out, const BigDec* x, int64_t exponent, BigDecContext* ctx) {
    if (x == nullptr) return BIGDEC_ERROR_ARGUMENT;
    // An exponent out of range is not an error code: quantize gives zero and the call returns
    // BIGDEC_INVALID_OPERATION.
    return run(out, ctx, [x, exponent](BigContext& c) { return quantize(x->value, exponent, c); });
}

// The order goes through *result because the return value carries error codes, and -1 is also
// BIGDEC_ERROR_ARGUMENT.
int bigdec_compare(const BigDec* x, const BigDec* y, int* result) {
    if (x == nullptr || y == nullptr || result == nullptr) return BIGDEC_ERROR_ARGUMENT;
    *result = compare(x->value, y->value);
    return 0;
}

}  // extern "C"
