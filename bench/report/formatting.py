"""How a figure's stored number is printed, by the format its row declares."""

import math
import operator

GOAL_OPERATORS = {"<": operator.lt, "<=": operator.le, ">": operator.gt, ">=": operator.ge, "==": operator.eq}


def significant(value, digits=3):
    """`value` with `digits` significant digits, never in exponent notation; whole numbers from
    10**digits up are printed whole, with thousands separators."""
    if value == 0:
        return "0"
    magnitude = math.floor(math.log10(abs(value)))
    if magnitude >= digits - 1:
        return f"{round(value):,}"
    decimals = digits - 1 - magnitude
    text = f"{value:.{decimals}f}"
    # Rounding may carry into a new digit (9.996 -> 10.00): print it again at its new size.
    if abs(float(text)) >= 10 ** (magnitude + 1):
        return significant(float(text), digits)
    return text


def _round_significant(value, digits=3):
    """74,257,042 -> 74,300,000: a divisor's trailing digits are noise."""
    if value == 0:
        return 0
    return round(value, digits - 1 - math.floor(math.log10(abs(value))))


def format_value(fmt, value):
    if fmt == "ratio":
        if 0 < value < 1:
            return f"1/{significant(_round_significant(1 / value))}"
        return f"{significant(value)}×"
    if fmt == "x":
        return f"{significant(value)}×"
    if fmt == "percent":
        return f"{significant(value)} %"
    if fmt == "fraction_percent":
        return f"{significant(value * 100)} %"
    if fmt == "us":
        return f"{significant(value)} µs"
    if fmt in ("ms", "s", "MB"):
        return f"{significant(value)} {fmt}"
    if fmt in ("count", "instructions"):
        return f"{round(value):,}" if float(value).is_integer() or abs(value) >= 1000 else significant(value)
    if fmt == "per_second":
        return f"{significant(value)} /s"
    raise ValueError(f"unknown format {fmt}")


def goal_met(goal, value):
    return GOAL_OPERATORS[goal["op"]](value, goal["value"])
