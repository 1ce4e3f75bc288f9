#include "currency_amount.h"
