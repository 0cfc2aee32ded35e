// This program counts its allocations.
#include "support/allocation_count_program.h"
