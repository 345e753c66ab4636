/*
 * Declares the call that reader.cpp checks against the header's number.
 */
#pragma once
int edition();
