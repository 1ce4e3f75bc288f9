/* ICU's common data, built into the program: ICU's static library looks for
 * it under the symbol its data library defines (icudtNN_dat), which this
 * one defines in that library's place. ICU reads the data where it lies, so
 * it must keep ICU's alignment. */
#include <stdalign.h>

alignas(16) const unsigned char ICU_DATA_SYMBOL[] = {
#embed ICU_DATA_FILE
};
