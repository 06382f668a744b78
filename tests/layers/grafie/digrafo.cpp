// Must be refused: "%:" is the compiler's "#" all the same.
%:include "../sales/FatturazioneDDT.h"
