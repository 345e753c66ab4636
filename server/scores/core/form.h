#pragma once
// A form-encoded request body read into its variables, with the codec the
// app encodes its forms with.

#include "web/form_codec.h"

namespace velmora::scores {

using web::Form;
using web::form_value;
using web::parse_form;

}  // namespace velmora::scores
