// Base64 text of binary data in the standard alphabet (A-Z, a-z, 0-9, '+', '/'), as preset blobs
// carry state chunks in source code.
#pragma once

class WDL_String;

// Replaces out with the Base64 text of size bytes of data, completed with '=' to a multiple of
// four characters; the text is as long as the data needs. False (out unchanged) when memory runs
// out or the text would not fit an int. Main thread.
bool EncodeBase64(const unsigned char* data, int size, WDL_String* out);

// Decodes text into out, which holds size bytes and was zeroed by the caller; at most size bytes
// are written. Decoding stops at the first character outside the alphabet, so a trailing '=' or
// a line end ends it. Any thread.
void DecodeBase64(const char* text, unsigned char* out, int size);
