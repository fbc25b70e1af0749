// Umbrella of the Core Foundation subset: base, strings, numbers, data, arrays, dictionaries,
// URLs, bundles and alerts.
#ifndef VANTOREL_MACOS_COREFOUNDATION_H
#define VANTOREL_MACOS_COREFOUNDATION_H

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFData.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CFUserNotification.h>

#endif
