// A NEON instruction, which an ARMv7-A with VFPv3-D16 alone, such as a Tegra 2, lacks.
	.fpu	neon
	.text
	.globl	main
	.type	main, %function
main:
	vadd.i32 d0, d0, d0
	mov	r0, #0
	bx	lr
	.section .note.GNU-stack, "", %progbits
