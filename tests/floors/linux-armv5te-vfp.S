// A VFP instruction, which an ARMv5TE without a floating-point unit, such as a Marvell Kirkwood,
// lacks: the archive is soft float.
	.fpu	vfpv2
	.text
	.globl	main
	.type	main, %function
main:
	vmov.f32 s0, s1
	mov	r0, #0
	bx	lr
	.section .note.GNU-stack, "", %progbits
