/*
 * Returns the EDITION_NUMBER that this source was compiled with.
 */
#include "edition/edition.h"

#include "edition/edition_number.h"

int edition() { return EDITION_NUMBER; }
