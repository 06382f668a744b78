// Must be refused: a line split inside the directive is joined before the compiler reads it.
#inc\
lude "../sales/FatturazioneDDT.h"
