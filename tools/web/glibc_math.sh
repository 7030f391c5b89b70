#!/usr/bin/env bash
# Builds the float functions the game calls from Debian's glibc sources, so
# the browser build computes them as the desktop's libm does, bit for bit:
#   tools/web/glibc_math.sh GLIBC_SOURCE BUILD_DIR OUTPUT.a [CC]
# CC is emcc; a native compiler (gcc) builds the same library for checking
# it against the system's libm (tools/web/glibc_math_check.c).
# Which functions: those the game calls whose emscripten (musl) results
# differ from glibc's (sinf, cosf, sincosf, tanf, atanf, atan2f, asinf,
# acosf, expf, hypotf), and powf, whose FMA variant may. glibc on x86-64
# runs sinf, cosf, sincosf, expf and powf in their FMA variants (chosen at
# load on any machine with FMA): their multiply-adds are written here as
# fma(), which emscripten rounds once as the FMA does. A desktop without FMA
# runs the plain variants, and its last bits differ from these.
# Licence: glibc's files are LGPL-2.1-or-later; the Sun-derived ones
# (tanf, atanf, atan2f, asinf, acosf) carry Sun's permissive notice.
set -euo pipefail
src=$1/sysdeps/ieee754/flt-32
dir=$2
out=$3
cc=${4:-emcc}
rm -rf "$dir" && mkdir -p "$dir/inc" "$dir/fma"
cp "$src"/{s_sincosf.h,sincosf_poly.h,s_sincosf_data.c,math_config.h,s_tanf.c,k_tanf.c,s_atanf.c} \
  "$src"/{e_atan2f.c,e_asinf.c,e_acosf.c,e_exp2f_data.c,e_powf_log2_data.c,e_hypotf.c} "$dir/"
# The FMA variants' files by themselves: tanf shares their range reduction,
# unfused.
cp "$src"/{s_sinf.c,s_cosf.c,s_sincosf.c,s_sincosf.h,sincosf_poly.h,e_expf.c,e_powf.c} "$dir/fma/"

# "a = b + c * d" and the like as fma(c, d, b): where GCC fused them in the
# FMA variants (read off their code, then checked over every float input).
fuse=(-e 's/^( *)([a-z0-9]+) = ([a-z0-9>-]+) \+ ([a-z0-9>-]+) \* ([a-z0-9>-]+);/\1\2 = __builtin_fma (\4, \5, \3);/'
  -e 's/^( *)return ([a-z0-9]+) \+ ([a-z0-9]+) \* ([a-z0-9]+);/\1return __builtin_fma (\3, \4, \2);/'
  -e 's/^( *)\*(sinp|cosp) = ([a-z0-9]+) \+ ([a-z0-9]+) \* ([a-z0-9]+);/\1*\2 = __builtin_fma (\4, \5, \3);/'
  -e 's/^( *)return x - n \* p->hpi;/\1return __builtin_fma (-n, p->hpi, x);/'
  -e 's/^( *)r = z \* invc - 1;/\1r = __builtin_fma (z, invc, -1);/'
  -e 's/^( *)([a-z0-9]+) = ([A-Z]\[[0-9]\]|[a-z0-9]+) \* ([a-z0-9]+) \+ ([A-Z]\[[0-9]\]|[a-z0-9]+);/\1\2 = __builtin_fma (\3, \4, \5);/')
sed -i -E "${fuse[@]}" "$dir/fma/sincosf_poly.h" "$dir/fma/s_sincosf.h" "$dir/fma/e_expf.c" "$dir/fma/e_powf.c"
# expf's z = InvLn2N * xd feeds only sums: GCC fused it into both.
sed -i -E -e 's/\(\(double\) \(z \+ SHIFT\)\)/((double) __builtin_fma (InvLn2N, xd, SHIFT))/' \
  -e 's/^( *)r = z - kd;/\1r = __builtin_fma (InvLn2N, xd, -kd);/' "$dir/fma/e_expf.c"
grep -q '__builtin_fma (-n, p->hpi, x)' "$dir/fma/s_sincosf.h" && grep -q 'r = __builtin_fma (InvLn2N' "$dir/fma/e_expf.c" &&
  grep -q '__builtin_fma (InvLn2N, xd, SHIFT)' "$dir/fma/e_expf.c" &&
  [ "$(grep -c __builtin_fma "$dir/fma/e_powf.c")" = 9 ] ||
  { echo "glibc_math.sh: this glibc's polynomials read differently: check the fused lines" >&2; exit 1; }

# Just enough of glibc's internal headers for these files.
cat > "$dir/inc/math_private.h" << 'EOF'
#pragma once
#include <errno.h>
#include <stdint.h>
#include <string.h>
#define attribute_hidden
#define GET_FLOAT_WORD(i, d) do { float f_ = (d); uint32_t u_; memcpy (&u_, &f_, 4); (i) = u_; } while (0)
#define SET_FLOAT_WORD(d, i) do { uint32_t u_ = (i); float f_; memcpy (&f_, &u_, 4); (d) = f_; } while (0)
#define __ieee754_sqrtf __builtin_sqrtf
#define __set_errno(e) (errno = (e))
#define __glibc_unlikely(x) __builtin_expect ((x), 0)
#define __glibc_likely(x) __builtin_expect ((x), 1)
float __kernel_tanf (float, float, int);
static inline int ls_issignalingf (float x) {
  uint32_t u; memcpy (&u, &x, 4); return 2 * (u ^ 0x00400000) > 2 * 0x7fc00000u;
}
#define issignaling(x) ls_issignalingf (x)
EOF
cat > "$dir/inc/math-barriers.h" << 'EOF'
#define math_opt_barrier(x) ({ __typeof (x) x_ = (x); __asm__ ("" : "+r" (x_)); x_; })
#define math_force_eval(x) ({ __typeof (x) x_ = (x); __asm__ __volatile__ ("" : : "r" (x_)); })
EOF
echo '#define math_narrow_eval(x) (x)' > "$dir/inc/math-narrow-eval.h"
echo '#define math_check_force_underflow(x) ((void) 0)' > "$dir/inc/math-underflow.h"
echo '#define math_check_force_underflow_nonneg(x) ((void) 0)' >> "$dir/inc/math-underflow.h"
echo '#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0' > "$dir/inc/nan-high-order-bit.h"
echo '#define LIBM_SVID_COMPAT 0' > "$dir/inc/math-svid-compat.h"
echo '#define libm_alias_float(a, b)' > "$dir/inc/libm-alias-float.h"
echo '#define libm_alias_finite(a, b)' > "$dir/inc/libm-alias-finite.h"
touch "$dir/inc/"{first-versions.h,shlib-compat.h}
# What glibc's error paths call, under names of our own (libc has its own).
cat > "$dir/errors.c" << 'EOF'
#include <errno.h>
#include <stdint.h>
float ls_glibc_invalidf (float x) { float y = (x - x) / (x - x); if (x == x) errno = EDOM; return y; }
float ls_glibc_xflowf (uint32_t sign, float y) { y = (sign ? -y : y) * y; errno = ERANGE; return y; }
float ls_glibc_oflowf (uint32_t sign) { return ls_glibc_xflowf (sign, 0x1p97f); }
float ls_glibc_uflowf (uint32_t sign) { return ls_glibc_xflowf (sign, 0x1p-95f); }
float ls_glibc_may_uflowf (uint32_t sign) { return ls_glibc_xflowf (sign, 0x1.4p-75f); }
float ls_glibc_divzerof (uint32_t sign) { float y = (sign ? -1.0f : 1.0f) / 0.0f; errno = ERANGE; return y; }
EOF

names=(-DSECTION= -DSINF=sinf -DCOSF=cosf -DSINCOSF=sincosf -D__tanf=tanf -D__atanf=atanf
  -D__ieee754_atan2f=atan2f -D__ieee754_asinf=asinf -D__ieee754_acosf=acosf -D__expf=expf
  -D__hypotf=hypotf -D__math_invalidf=ls_glibc_invalidf -D__math_oflowf=ls_glibc_oflowf
  -D__math_uflowf=ls_glibc_uflowf -D__math_may_uflowf=ls_glibc_may_uflowf
  -D__sincosf_table=ls_glibc_sincosf_table -D__inv_pio4=ls_glibc_inv_pio4
  -D__powf=powf -D__math_divzerof=ls_glibc_divzerof -D__powf_log2_data=ls_glibc_powf_log2_data
  -D__exp2f_data=ls_glibc_exp2f_data -Dstrong_alias\(a,b\)= -Dversioned_symbol\(a,b,c,d\)=
  -Dlibm_alias_float_other\(a,b\)=)
objs=()
for f in errors.c s_sincosf_data.c s_tanf.c k_tanf.c s_atanf.c e_atan2f.c e_asinf.c e_acosf.c \
  e_exp2f_data.c e_powf_log2_data.c e_hypotf.c fma/s_sinf.c fma/s_cosf.c fma/s_sincosf.c fma/e_expf.c \
  fma/e_powf.c; do
  o=$dir/$(basename "${f%.c}").o
  # No builtins: the compiler must not turn these back into libm calls.
  "$cc" -O2 -fno-builtin -ffp-contract=off -w "${names[@]}" -I "$dir/inc" -I "$(dirname "$dir/$f")" -I "$dir" \
    -c "$dir/$f" -o "$o"
  objs+=("$o")
done
ar=emar
[ "$cc" = emcc ] || ar=ar
rm -f "$out"
"$ar" rcs "$out" "${objs[@]}"
