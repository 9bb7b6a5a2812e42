'use strict';
// C printf "%.Ng" for doubles, digit for digit as glibc prints it: the exact binary
// value is rounded to N significant digits, ties to even, then shown in fixed or
// exponent form with trailing zeros removed. JS number formatting rounds ties away
// from zero and switches to exponent form at other bounds, so it cannot be used.

// Exact decimal expansion of a finite positive double: value = digits x 10^exp10.
function exactDecimal(x) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    const hi = view.getUint32(0);
    const lo = view.getUint32(4);
    const biased = (hi >>> 20) & 0x7ff;
    let mantissa = (BigInt(hi & 0xfffff) << 32n) | BigInt(lo);
    let exp2;
    if (biased === 0) {
        exp2 = -1074;
    } else {
        mantissa |= 1n << 52n;
        exp2 = biased - 1075;
    }
    if (exp2 >= 0) return { digits: (mantissa << BigInt(exp2)).toString(), exp10: 0 };
    return { digits: (mantissa * 5n ** BigInt(-exp2)).toString(), exp10: exp2 };
}

// Rounds to `precision` significant digits; returns the digit string (exactly
// `precision` long) and the decimal exponent of its first digit.
function roundSignificant(x, precision) {
    let { digits, exp10 } = exactDecimal(x);
    digits = digits.replace(/^0+/, '');
    let lead = digits.length - 1 + exp10;
    if (digits.length <= precision) return { digits: digits.padEnd(precision, '0'), lead };
    const kept = digits.slice(0, precision);
    const rest = digits.slice(precision);
    let up;
    if (rest[0] > '5') up = true;
    else if (rest[0] < '5') up = false;
    else if (/[1-9]/.test(rest.slice(1))) up = true;
    else up = (kept.charCodeAt(precision - 1) - 48) % 2 === 1; // exact tie: to even
    if (!up) return { digits: kept, lead };
    let bumped = (BigInt(kept) + 1n).toString();
    if (bumped.length > precision) {
        bumped = bumped.slice(0, precision);
        lead += 1;
    }
    return { digits: bumped, lead };
}

function stripZeros(text) {
    if (!text.includes('.')) return text;
    return text.replace(/0+$/, '').replace(/\.$/, '');
}

function formatG(value, precision) {
    if (precision === 0) precision = 1;
    if (Number.isNaN(value)) return 'nan';
    const sign = value < 0 || Object.is(value, -0) ? '-' : '';
    const x = Math.abs(value);
    if (x === Infinity) return sign + 'inf';
    if (x === 0) return sign + '0';
    const { digits, lead } = roundSignificant(x, precision);
    if (lead < precision && lead >= -4) {
        let text;
        if (lead >= 0) {
            text = digits.slice(0, lead + 1) + '.' + digits.slice(lead + 1);
        } else {
            text = '0.' + '0'.repeat(-lead - 1) + digits;
        }
        return sign + stripZeros(text);
    }
    const mantissa = stripZeros(digits[0] + '.' + digits.slice(1));
    const expSign = lead < 0 ? '-' : '+';
    const expDigits = String(Math.abs(lead)).padStart(2, '0');
    return sign + mantissa + 'e' + expSign + expDigits;
}

module.exports = { formatG };
