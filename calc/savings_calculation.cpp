#include "savings_calculation.h"
