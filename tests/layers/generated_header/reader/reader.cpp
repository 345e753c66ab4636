/*
 * Exits with 0 only when edition() and the included EDITION_NUMBER agree.
 */
#include "edition/edition.h"
#include "edition/edition_number.h"

int main() { return edition() == EDITION_NUMBER ? 0 : 1; }
